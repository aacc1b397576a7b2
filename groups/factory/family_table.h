#pragma once
// The family table: by family index, the family code (the base name of the family file), the
// class built for it and the function that makes that class. A row without a maker is a family
// whose class is not there yet; the factory refuses it.
#include "framework/streams/resource_file.h"
#include "programmer/devlib/dev_record.h"

#include <cstdint>
#include <memory>
#include <span>

namespace groups {

class TProgramableDevGroup;

using GroupMaker = std::unique_ptr<TProgramableDevGroup> (*)(const programmer::DevRecordT& device,
                                                             std::unique_ptr<framework::TResourceFile> familyFile);

struct FamilyRow {
    std::int16_t index;
    const char* code;
    const char* className;
    GroupMaker make;
};

// Rows by family index.
using FamilyTable = std::span<const FamilyRow>;

inline constexpr std::size_t kFamilyCount = 29;

// The 29 families.
FamilyTable familyTable();

} // namespace groups
