#include "groups/factory/family_table.h"

#include "groups/eprom/eeprom_group.h"
#include "groups/eprom/eprom_group.h"
#include "groups/eprom/word_eprom_group.h"
#include "groups/jedec/jed_log_group.h"
#include "groups/memory/mem_group.h"

#include <array>

namespace groups {

namespace {

constexpr std::array<FamilyRow, kFamilyCount> kFamilies = {{
    {0, "GA_____", "TMemGroup", makeMemGroup},
    {1, "GAA____", "TEPROMGroup", makeEpromGroup},
    {2, "GAAA___", "TEEPROMGroup", makeEepromGroup},
    {3, "GAAB___", "T16EPROMGroup", makeWordEpromGroup},
    {4, "GAABA__", "T16EPROMRdCtlGroup", makeWordEpromRdCtlGroup},
    {5, "GAAC___", "T29EPROMGroup", nullptr},
    {6, "GAAD___", "TRapidEPROMGroup", nullptr},
    {7, "GAAE___", "TAMD29Group", nullptr},
    {8, "GAAE1__", "TAMD29_1stGroup", nullptr},
    {9, "GAAF___", "TEPROMRdCtlGroup", makeEpromRdCtlGroup},
    {10, "GAB____", "TXiPROMGroup", nullptr},
    {11, "GAC____", "TCypressEPROMGroup", nullptr},
    {12, "GAD____", "TMPUGroup", nullptr},
    {13, "GADA___", "TxMPUGroup", nullptr},
    {14, "GADB___", "TMotorolaMPUGroup", nullptr},
    {15, "GADC___", "TPICGroup", nullptr},
    {16, "GADD___", "TPSDGroup", nullptr},
    {17, "GAE____", "TXilinxMemGroup", nullptr},
    {18, "GAF____", "TEncAryDevGroup", nullptr},
    {19, "GB_____", "TJedLogGroup", makeJedLogGroup},
    {20, "GBA____", "TLatticeGroup", nullptr},
    {21, "GBB____", "TPALGroup", nullptr},
    {22, "GBBA___", "T2ndPALGroup", nullptr},
    {23, "GBC____", "TPLACEGroup", nullptr},
    {24, "GBD____", "TEJedLogGroup", nullptr},
    {25, "GBE____", "TXC95Group", nullptr},
    {26, "GC_____", "TPofGroup", nullptr},
    {27, "GCA____", "TPofFuseGroup", nullptr},
    {28, "GCB____", "TPofTrsGroup", nullptr},
}};

} // namespace

FamilyTable familyTable() { return kFamilies; }

} // namespace groups
