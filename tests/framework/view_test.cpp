#include "test_app.h"

#include "framework/dialogs/dialog.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/view_ref.h"
#include "framework/views/window.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using test::Harness;

// A view that fills itself with one character in one colour index.
class Fill : public TView {
public:
    Fill(const TRect& r, char c, std::uint8_t color = 1) : TView(r), c_(c), color_(color) {}
    void draw() override
    {
        TDrawBuffer b(size.x);
        b.moveChar(0, static_cast<std::uint8_t>(c_), mapColor(color_), size.x);
        writeLine(0, 0, size.x, size.y, b);
    }
    TPalette getPalette() const override { return {"\x06\x07", 2}; }

private:
    char c_;
    std::uint8_t color_;
};

TEST(ViewDrawing, PaletteIndexOutsideDrawsErrorAttribute)
{
    Harness h;
    auto* w = new TWindow({0, 0, 20, 6}, "w", wnNoNumber);
    h.desk()->insert(w);
    auto* inside = new Fill({1, 1, 3, 2}, 'a', 1);
    auto* past = new Fill({4, 1, 6, 2}, 'b', 3);
    auto* zero = new Fill({7, 1, 9, 2}, 'c', 0);
    w->insert(inside);
    w->insert(past);
    w->insert(zero);
    h.flush();
    TPoint a = inside->makeGlobal({0, 0}), b = past->makeGlobal({0, 0}), c = zero->makeGlobal({0, 0});
    EXPECT_EQ(h.term.attrAt(a.x, a.y), 0x1E) << "window entry 6, blue scroller normal";
    EXPECT_EQ(h.term.attrAt(b.x, b.y), kErrorAttr);
    EXPECT_EQ(h.term.attrAt(c.x, c.y), kErrorAttr);
}

TEST(ViewDrawing, WindowEntriesAndErrorAttributeDiffer)
{
    TPalette app = applicationPalette();
    for (int base : {8, 16, 24}) {
        std::uint8_t e[] = {static_cast<std::uint8_t>(app[base - 1]), static_cast<std::uint8_t>(app[base]),
                            static_cast<std::uint8_t>(app[base + 4]), static_cast<std::uint8_t>(app[base + 5]), kErrorAttr};
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j)
                EXPECT_NE(e[i], e[j]) << base << " " << i << " " << j;
    }
    EXPECT_NE(app[0x2F - 1], app[0x11 - 1]);
    EXPECT_NE(app[0x11 - 1], app[0x12 - 1]);
    EXPECT_NE(app[0x2F - 1], app[0x12 - 1]);
    EXPECT_EQ(app.size(), 63u);
    EXPECT_EQ(app.find(static_cast<char>(kErrorAttr)), TPalette::npos);
}

TEST(ViewDrawing, ViewsOutsideTheScreenAreClipped)
{
    Harness h;
    // Off the left edge and below the bottom: only the visible part is written.
    auto* left = new TWindow({-5, 2, 10, 8}, "left", wnNoNumber);
    auto* low = new TDialog({5, 24, 73, 42}, "low");
    h.desk()->insert(left);
    h.desk()->insert(low);
    low->insert(new TStaticText({2, 2, 60, 10}, std::string(400, 'z')));
    h.flush();
    EXPECT_EQ(h.term.rowText(3).substr(0, 10).find('\xBA'), std::string::npos) << h.term.dump();
    EXPECT_EQ(h.term.charAt(9, 3), '\xBF') << "right corner of the top row, desktop row 2";
    EXPECT_EQ(h.term.rowText(23), std::string(80, '\xB0')) << "nothing of the low dialog shows";
    EXPECT_EQ(h.term.find("zzz").y, -1) << "the dialog's text lies below the screen";
}

TEST(ViewDrawing, RedrawBehindModalDialogLeavesItWhole)
{
    Harness h;
    auto* back = new TWindow({0, 0, 60, 20}, "back", 1);
    h.desk()->insert(back);
    auto* filler = new Fill({1, 1, 59, 19}, '#');
    back->insert(filler);
    auto* d = new TDialog({10, 5, 40, 12}, "front");
    d->insert(new TStaticText({2, 2, 28, 3}, "front text"));
    h.term.call([&] {
        filler->drawView();
        back->drawView();
        h.flush();
        TPoint at = h.term.find("front text");
        ASSERT_GE(at.y, 0) << h.term.dump();
        std::string row = h.term.rowText(at.y);
        EXPECT_EQ(row.substr(11, 28).find('#'), std::string::npos) << h.term.dump();
        EXPECT_EQ(h.term.attrAt(41, at.y), kShadowAttr) << "shadow right of the dialog";
    });
    h.term.key(kbEsc);
    EXPECT_EQ(h.desk()->execView(d), cmCancel);
    TObject::destroy(d);
}

TEST(ViewRef, ReadsNullOnceTheViewIsGone)
{
    TViewRef<TWindow> ref;
    TViewRef<TDeskTop> desk;
    {
        Harness h;
        auto* w = new TWindow({0, 0, 20, 6}, "w", wnNoNumber);
        h.desk()->insert(w);
        ref = w;
        desk = h.desk();
        EXPECT_EQ(ref.get(), w);
        EXPECT_EQ(TProgram::application, h.app.get());
    }
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(desk.get(), nullptr);
    EXPECT_EQ(TProgram::application, nullptr);
    EXPECT_EQ(TProgram::deskTop.get(), nullptr);
}

TEST(ViewRef, RemovedViewIsHandedBack)
{
    Harness h;
    auto* w = new TWindow({0, 0, 20, 6}, "w", wnNoNumber);
    h.desk()->insert(w);
    TViewRef<TWindow> ref(w);
    h.desk()->remove(w);
    EXPECT_EQ(w->owner, nullptr);
    EXPECT_EQ(ref.get(), w);
    EXPECT_EQ(h.desk()->indexOf(w), -1);
    TObject::destroy(w);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(ViewGeometry, GlobalAndLocalPoints)
{
    Harness h;
    auto* w = new TWindow({3, 2, 30, 10}, "w", wnNoNumber);
    h.desk()->insert(w);
    EXPECT_EQ(w->makeGlobal({1, 1}), (TPoint{4, 4})) << "the desktop starts on row 1";
    EXPECT_EQ(w->makeLocal({4, 4}), (TPoint{1, 1}));
    EXPECT_TRUE(w->mouseInView({3, 3}));
    EXPECT_FALSE(w->mouseInView({30, 3}));
}

} // namespace
} // namespace framework
