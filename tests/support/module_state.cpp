#include "tests/support/module_state.h"

// The build defines VOSKAR_LINKS_<LAYER> for each layer this test program links.
#ifdef VOSKAR_LINKS_UI
#include "ui/module_state.h"
#endif
#ifdef VOSKAR_LINKS_GROUPS
#include "groups/module_state.h"
#endif
#ifdef VOSKAR_LINKS_PROGRAMMER
#include "programmer/module_state.h"
#endif
#ifdef VOSKAR_LINKS_BUFFERS
#include "buffers/module_state.h"
#endif
#ifdef VOSKAR_LINKS_SERVICES
#include "services/module_state.h"
#endif
#ifdef VOSKAR_LINKS_FRAMEWORK
#include "framework/module_state.h"
#endif

#include <gtest/gtest.h>

namespace test_support {

void resetModuleStates()
{
#ifdef VOSKAR_LINKS_UI
    ui::resetModuleState();
#endif
#ifdef VOSKAR_LINKS_GROUPS
    groups::resetModuleState();
#endif
#ifdef VOSKAR_LINKS_PROGRAMMER
    programmer::resetModuleState();
#endif
#ifdef VOSKAR_LINKS_BUFFERS
    buffers::resetModuleState();
#endif
#ifdef VOSKAR_LINKS_SERVICES
    services::resetModuleState();
#endif
#ifdef VOSKAR_LINKS_FRAMEWORK
    framework::resetModuleState();
#endif
}

namespace {

// Test start comes before the fixture object is made, test end after it is destroyed.
class ModuleStateReset final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { resetModuleStates(); }
    void OnTestEnd(const ::testing::TestInfo&) override { resetModuleStates(); }
};

// Registered before main runs, so every test program gets it without a main of its own.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModuleStateReset);
    return true;
}();

} // namespace
} // namespace test_support
