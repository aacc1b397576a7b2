#pragma once
// The one fixture of every test program: before each test starts and after it ends (its fixture
// object gone), every layer the program links has its module state put back to the start.
namespace test_support {

// The resetModuleState of each layer the program links, the upper layers first.
void resetModuleStates();

} // namespace test_support
