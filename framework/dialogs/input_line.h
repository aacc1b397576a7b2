#pragma once
// A one-line text editor. A line of limit L holds L-1 characters and transfers L bytes:
// the text, a NUL and zero fill. valid is the hook for validation.
#include "framework/views/view.h"

#include <string>

namespace framework {

class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, std::size_t limit);

    void draw() override;
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t flag, bool enable) override;
    TPalette getPalette() const override;
    // Selects the whole text, or clears the selection.
    void selectAll(bool enable);

    std::size_t dataSize() const override { return maxLen + 1; }
    void getData(std::span<std::uint8_t> rec) override;
    void setData(std::span<const std::uint8_t> rec) override;

    const std::string& text() const { return data; }
    void setText(std::string_view s);
    bool insertMode() const { return !(state & sfCursorIns); }

    std::size_t maxLen; // limit - 1

protected:
    std::string data;
    int curPos = 0;
    int firstPos = 0;
    int selStart = 0;
    int selEnd = 0;

private:
    bool hasSelection() const { return selStart < selEnd; }
    void deleteSelection();
    void adjustFirst();
    int anchor_ = 0;
};

} // namespace framework
