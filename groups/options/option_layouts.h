#pragma once
// The eight layouts of the operation options and the family configurations. Labels are byte
// for byte as the dialog shows them: blank padding, ~x~ hot keys, 0xF1 for the plus-minus sign.
#include "groups/options/option_desc.h"

namespace groups {

extern const OptCfigDescT memOptDesc;
extern const OptCfigDescT logicOptDesc;
extern const OptCfigDescT memCfgDesc;
extern const OptCfigDescT xiPromCfgDesc;
extern const OptCfigDescT mpuCfgDesc;
extern const OptCfigDescT xMpuCfgDesc;
extern const OptCfigDescT picCfgDesc;
extern const OptCfigDescT encAryCfgDesc;

} // namespace groups
