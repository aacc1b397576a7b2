#pragma once
// The scroller that shows the logged lines, each in the colour of its kind. Lines past
// the window's bound move to the message log file; a shut-down flushes the rest there.
#include "framework/scroll/scroller.h"
#include "ui/log/scrn_collection.h"

#include <string>

namespace ui {

class TScrnViewer : public framework::TScroller {
public:
    // More lines than this moves the oldest ones to the file, down to kKeptLines.
    static constexpr std::int32_t kMaxLines = 150;
    static constexpr std::int32_t kKeptLines = 100;

    TScrnViewer(const framework::TRect& bounds, framework::TScrollBar* h, framework::TScrollBar* v);
    ~TScrnViewer() override;

    void draw() override;
    framework::TPalette getPalette() const override;
    void shutDown() override;

    // Splits the text at every CR and LF and appends the pieces that are not empty.
    void appendLines(LogKind kind, const std::string& text);
    // Writes the pieces from the index on, replacing lines there; pads with empty lines.
    void putLineAt(std::int32_t index, LogKind kind, const std::string& text);
    // Appends every line to the file and empties the viewer.
    void flushAll();

    const TScrnCollection& lines() const { return lines_; }

private:
    void moveToFile(std::int32_t count);
    // Limits from the longest piece, keeps the last line in view, redraws.
    void showLines(std::size_t longestPiece);

    TScrnCollection lines_;
};

} // namespace ui
