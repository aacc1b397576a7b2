#pragma once
// The operation modes a group's doOperation runs (the memory classes also write them to the
// kernel's mode buffer).
namespace groups {

enum OperationMode : int {
    DG_MODE_BLANK_CHECK = 0,
    DG_MODE_READ = 1,
    DG_MODE_PROGRAM = 2,
    DG_MODE_PROGRAM_VERIFY = 3,
    DG_MODE_VERIFY = 4,
    DG_MODE_COMPARE = 5,
    DG_MODE_PRE_ERASE = 6,
    DG_MODE_ERASE = 7,
    DG_MODE_PROTECT = 8,
    DG_MODE_ENCRYPT_PROGRAM = 9,
};

} // namespace groups
