// The buffer through every format and back with the real dialogs, driven by keys; the overwrite
// question and Cancel in either dialog.
#include "ui_fixture.h"

#include "tests/framework/file_fixture.h"

#include "buffers/buffer.h"
#include "buffers/file_utils.h"
#include "buffers/fileio.h"
#include "framework/dialogs/cluster.h"
#include "ui/files/fileio_dlg.h"
#include "ui/files/sel_file_dlg.h"
#include "ui/files/view_fileio_dialogs.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace framework;
using buffers::FileIOOptionsT;
using ui_test::ShownBox;
using ui_test::Bytes;

constexpr std::int32_t kSize = 0x8000;

struct TransferFixture : test::DialogScope {
    ui_test::UiFixture f;
    ui::ViewFileIODialogs dialogs;
    buffers::ScopedFileIODialogs installed{dialogs};
    buffers::TBuffer buffer{kSize, 16};
    FileIOOptionsT options;
    Bytes data = ui_test::randomBytes(kSize, 20);

    TransferFixture()
    {
        buffers::setHomeDir(dir.path());
        buffer.write(data.data(), 0, kSize);
        options.size = kSize;
    }

    Bytes contents() const
    {
        Bytes out(kSize);
        buffer.read(out.data(), 0, kSize);
        return out;
    }
    void clear()
    {
        const Bytes zero(kSize);
        buffer.write(zero.data(), 0, kSize);
    }
    // The name typed into the file dialog, then Enter.
    void chooseFile(const std::string& name)
    {
        ui_test::typeFileName(f.h.term, name).key(kbEnter);
    }
    // The format buttons (focused) moved from one value to another.
    void moveFormat(std::uint32_t from, std::uint32_t to)
    {
        for (; from < to; ++from)
            f.h.term.key(kbDown);
        for (; from > to; --from)
            f.h.term.key(kbUp);
    }
    // A binary transfer tells its count in an information box.
    void closeBinaryBox(std::uint32_t format)
    {
        if (format == buffers::FIO_FMT_BINARY)
            f.h.term.key(kbEnter);
    }
    std::optional<std::uint32_t> presetSeen;
    void notePreset()
    {
        f.h.term.call([this] {
            if (auto* d = dynamic_cast<ui::TFileIODlg*>(TView::topView()))
                presetSeen = static_cast<TRadioButtons*>(d->current)->value;
        });
    }
};

TEST(TransferThroughDialogs, EveryFormatSavedAndLoadedBack)
{
    struct Case {
        std::uint32_t format;
        const char* file;
        std::uint32_t detected;
    };
    const Case cases[] = {
        {buffers::FIO_FMT_BINARY, "out.bin", buffers::FIO_FMT_BINARY},
        {buffers::FIO_FMT_HP64000ABS, "out.abs", buffers::FIO_FMT_HP64000ABS},
        {buffers::FIO_FMT_INTEL_HEX, "out.hex", buffers::FIO_FMT_INTEL_HEX},
        {buffers::FIO_FMT_MOS_TECH, "out.mos", buffers::FIO_FMT_MOS_TECH},
        {buffers::FIO_FMT_MOTOROLA_S, "out.s19", buffers::FIO_FMT_MOTOROLA_S},
        {buffers::FIO_FMT_TEK_HEX, "out.tek", buffers::FIO_FMT_TEK_HEX},
        {buffers::FIO_FMT_STRAIGHT_HEX, "out.shx", buffers::FIO_FMT_BINARY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TransferFixture t;
        buffers::FileIO io(&t.options, &t.buffer, 1, 8);
        t.chooseFile(c.file);
        t.moveFormat(t.options.format, c.format);
        t.f.h.term.key(kbEnter);
        t.closeBinaryBox(c.format);
        ASSERT_EQ(io.save(), 1);
        EXPECT_EQ(t.options.format, c.format);
        t.clear();
        t.chooseFile(c.file);
        t.notePreset();
        t.moveFormat(c.detected, c.format);
        t.f.h.term.key(kbEnter);
        t.closeBinaryBox(c.format);
        ASSERT_EQ(io.load(), 1);
        EXPECT_EQ(t.presetSeen, c.detected);
        EXPECT_TRUE(t.f.h.term.scriptDone());
        EXPECT_EQ(t.contents(), t.data);
    }
}

TEST(TransferThroughDialogs, OverwriteCancelledLeavesTheFile)
{
    TransferFixture t;
    t.dir.file("old.hex", "kept\r\n");
    buffers::FileIO io(&t.options, &t.buffer, 1, 8);
    std::optional<ShownBox> box;
    t.chooseFile("old.hex");
    t.f.h.term.call([&] { box = ui_test::topBox(); }).key(kbEsc);
    EXPECT_EQ(io.save(), 1);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "File already exists, overwrite OK ?");
    const Bytes kept = ui_test::fileBytes(t.dir.path() + "old.hex");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "kept\r\n");
    EXPECT_TRUE(t.f.h.term.scriptDone());
}

TEST(TransferThroughDialogs, CancelInEitherDialogMovesNothing)
{
    struct Case {
        const char* name;
        bool save;
        bool inOptions; // else in the file dialog
    };
    const Case cases[] = {
        {"save, file dialog", true, false},
        {"save, options", true, true},
        {"load, file dialog", false, false},
        {"load, options", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferFixture t;
        t.dir.file("in.bin", std::string(16, 'z'));
        buffers::FileIO io(&t.options, &t.buffer, 1, 8);
        const std::string file = c.save ? "new.bin" : "in.bin";
        if (c.inOptions)
            t.chooseFile(file);
        t.f.h.term.key(kbEsc);
        EXPECT_EQ(c.save ? io.save() : io.load(), 1);
        EXPECT_TRUE(t.f.h.term.scriptDone());
        EXPECT_EQ(t.contents(), t.data);
        EXPECT_FALSE(buffers::fileExists(t.dir.path() + "new.bin"));
    }
}

} // namespace
