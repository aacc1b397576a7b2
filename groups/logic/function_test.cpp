// The function test: the device's test vectors applied one by one at the nominal supply or at
// a low and a high one, every failing vector reported in the run-time log.
#include "groups/logic/logic_group.h"

#include "buffers/vectors.h"
#include "groups/base/supply_text.h"
#include "programmer/commands/device_commands.h"
#include "programmer/devcode/var.h"
#include "programmer/devcode/voltage.h"
#include "programmer/kernel/kernel_power.h"
#include "programmer/kernel/kernel_status_report.h"
#include "programmer/primitives/apply_vector.h"
#include "programmer/primitives/supplies.h"
#include "programmer/primitives/timed.h"
#include "programmer/records/kernel_status.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <algorithm>
#include <cstring>

namespace groups {

namespace {

enum FunctionTestDisplay : std::uint16_t { kErrorsOnly = 0, kAll = 1, kStepByStep = 2 };

constexpr std::uint32_t kSupplyOffWait = 50000;
constexpr std::uint32_t kSupplySettle = 10000;
constexpr std::uint32_t kPollEvery = 4;

// The supply a factor moves the nominal one to: the single-precision product, + 0.5, truncated.
std::int32_t scaled(std::int32_t nominal, float factor)
{
    return static_cast<std::int32_t>(factor * static_cast<float>(nominal) + 0.5f);
}

std::string passTitle(std::int32_t supply) { return "Function testing at " + supplyVoltsText(supply) + "V"; }

// The drive level of a supply; the command clamps it to 0 to 15.
int driveLevel(std::int32_t supply) { return supply / 33 - 2; }

// The 1-based positions of the markers, joined by ",".
std::string failingPins(const std::vector<char>& markers)
{
    std::string pins;
    for (std::size_t i = 0; i < markers.size() && markers[i] != '\0'; ++i)
        if (markers[i] == '^')
            pins += (pins.empty() ? "" : ",") + std::to_string(i + 1);
    return pins;
}

// The device supply on at vcc's supply, then the over-current test.
bool supplyOn(const programmer::TVar& vcc)
{
    if (!programmer::switchDevicePower(1, vcc))
        return false;
    programmer::setStatusLamp(0);
    if (programmer::kernelStatus() == programmer::KST_OVER_CURRENT) {
        logPrintf(LogKind::Error, "%s", errorMessages[kErrInsertedBackwards]);
        programmer::kernelStatusSet(programmer::KST_OK);
        return false;
    }
    return true;
}

// Both supply drivers down, then up at the supply.
bool moveSupply(std::int32_t supply)
{
    const double volts = supply * 0.01;
    return programmer::pgmSetDac(1, 0) && programmer::pgmSetDac(2, 0) && programmer::pgmWait(kSupplyOffWait) &&
           programmer::pgmSetDac(1, programmer::voltageCodeOfFloat(volts, 1)) &&
           programmer::pgmSetDac(2, programmer::voltageCodeOfFloat(volts, 2)) && programmer::pgmWait(kSupplySettle);
}

} // namespace

int TLogicGroup::functionTest()
{
    if (!insertionChecked())
        return 0;
    const int r = runFunctionTest();
    if (r == 1)
        logPrintf(LogKind::Step, "%s", statusMessages[kMsgFunctionTestComplete]);
    powerOff();
    return r;
}

int TLogicGroup::functionPass(std::int32_t supply, bool switchOn)
{
    programmer::TVar& vcc = *logicCells().vcc;
    vcc.parameter = supply;
    if (switchOn ? !supplyOn(vcc) : !moveSupply(supply))
        return 0;
    programmer::setDriveLevel(driveLevel(supply));
    return runVectors(passTitle(supply));
}

int TLogicGroup::runFunctionTest()
{
    if (!vectors_ || vectors_->count() == 0) {
        logPrintf(LogKind::Error, "%s", statusMessages[kMsgNoTestVectors]);
        return 1;
    }
    if (vectors_->width() != pinCount()) {
        logPrintf(LogKind::Detail, "%s", statusMessages[kMsgVectorPinsUnmatched]);
        return 1;
    }
    programmer::TVar* vcc = logicCells().vcc;
    if (!vcc)
        return 0;
    const std::int32_t nominal = vcc->parameter;
    powerOff();
    int result = 0;
    const std::uint16_t voltage = options().radio[0];
    if (voltage == 0 || voltage == 1) {
        float low = 1.0f, high = 1.0f;
        for (int k = 0; k <= voltage; ++k) {
            low -= 0.05f;
            high += 0.05f;
        }
        result = functionPass(scaled(nominal, low), true);
        if (result)
            result = functionPass(scaled(nominal, high), false);
    } else {
        result = functionPass(nominal, true);
    }
    vcc->parameter = nominal;
    programmer::switchDevicePower(0, *vcc);
    return result;
}

int TLogicGroup::runVectors(const std::string& text)
{
    logPrintf(LogKind::Detail, "%s", text.c_str());
    openWorkDialog(text.c_str(), 1);
    int result = 1;
    const std::uint32_t count = vectors_->count();
    long passed = 0, errors = 0;
    const auto width = static_cast<std::size_t>(vectors_->width());
    programmer::FunTestDataT data(vectors_->width(), options().radio[2]);
    const std::uint16_t display = options().radio[1];
    workSetRange(count, 0, 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string vector = vectors_->get(i);
        std::fill(data.vector.begin(), data.vector.end(), '\0');
        std::memcpy(data.vector.data(), vector.data(), std::min(vector.size(), width));
        if (!programmer::applyVector(data)) {
            result = 0;
            break;
        }
        const bool failed = data.passed == 0;
        int screenful = 0;
        if (display == kAll || display == kStepByStep || failed) {
            const auto number = static_cast<int>(i + 1);
            if (failed)
                logPrintf(LogKind::Error, errorMessages[kErrErrorAtPin], failingPins(data.markers).c_str());
            screenful = logPrintf(LogKind::Detail, "Expected %04d :%s", number, data.vector.data());
            if (failed) {
                logPrintf(LogKind::Detail, "Result   %04d :%s", number, data.result.data());
                logPrintf(LogKind::Step, "               %s", data.markers.data());
                ++errors;
            }
        }
        if (!failed)
            ++passed;
        workStep();
        const bool pause = display == kStepByStep || failed || (display == kAll && screenful == 1);
        const bool cancelled = pause ? offerNextWorkDialog() != 0 : i % kPollEvery == 0 && pollWorkDialog() != 0;
        if (cancelled) {
            result = 0;
            userBreak_ = 1;
            break;
        }
    }
    logPrintf(LogKind::Step, "Total %ld vectors, %ld passed %ld error !", static_cast<long>(count), passed, errors);
    if (errors > 0)
        result = 0;
    return result;
}

} // namespace groups
