/*
 * Numbers the commands that executeCommand looks up in its two tables. The values are written out
 * because they have gaps, and the two mass production commands have no row there, so the base
 * dispatcher answers 0 for them.
 */
#pragma once
// The command numbers the application hands to the device group.
#include <cstdint>

namespace groups {

enum : std::uint16_t {
    DG_CMD_SAVE_BUFFER = 256,
    DG_CMD_LOAD_FILE = 257,
    DG_CMD_EDIT_BUFFER = 263,
    DG_CMD_EDIT_VECTORS = 264,
    DG_CMD_EDIT_UES = 265,
    DG_CMD_EDIT_EFIELD = 266,
    DG_CMD_BLANK_CHECK = 267,
    DG_CMD_READ = 268,
    DG_CMD_PROGRAM = 269,
    DG_CMD_VERIFY = 270,
    DG_CMD_SECURE = 271,
    DG_CMD_ERASE = 272,
    DG_CMD_FUNCTION_TEST = 273,
    DG_CMD_COMPARE = 276,
    DG_CMD_CONFIGURATION = 277,
    DG_CMD_ALGORITHM_PARAMS = 279,
    DG_CMD_OPERATION_OPTIONS = 280,
    DG_CMD_MASS_PRODUCTION = 318,
    DG_CMD_MASS_PRODUCTION_CYCLE = 319,
    DG_CMD_EDIT_SECOND_BUFFER = 320,
};

} // namespace groups
