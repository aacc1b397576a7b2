#pragma once
// A cluster of up to 16 items laid out in columns, with a 16-bit value; check boxes
// and radio buttons derive from it.
#include "framework/views/view.h"

#include <string>
#include <vector>

namespace framework {

class TCluster : public TView {
public:
    static constexpr std::size_t kMaxItems = 16;

    TCluster(const TRect& bounds, std::vector<std::string> items);

    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t flag, bool enable) override;
    TPalette getPalette() const override;

    std::size_t dataSize() const override { return 2; }
    void getData(std::span<std::uint8_t> rec) override;
    void setData(std::span<const std::uint8_t> rec) override;

    virtual bool mark(int item) const = 0;
    virtual void press(int item) = 0;
    virtual void movedTo(int) {}

    std::uint16_t value = 0;
    int sel = 0;
    const std::vector<std::string>& items() const { return strings_; }

protected:
    // Draws every item as its icon (marker at iconMark) followed by its text.
    void drawBox(const char* icon, std::uint8_t marker);

private:
    int column(int item) const;
    int findSel(TPoint local) const;
    void moveSel(int to);
    std::vector<std::string> strings_;
};

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;
    void draw() override;
    bool mark(int item) const override { return (value >> item) & 1; }
    void press(int item) override { value ^= static_cast<std::uint16_t>(1u << item); }
};

class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;
    void draw() override;
    bool mark(int item) const override { return value == item; }
    void press(int item) override { value = static_cast<std::uint16_t>(item); }
    void movedTo(int item) override { value = static_cast<std::uint16_t>(item); }
    void setData(std::span<const std::uint8_t> rec) override;
};

} // namespace framework
