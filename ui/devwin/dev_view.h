#pragma once
// The device view inside "Device Information": the current device's names, type, adapter,
// pins, codes, sizes, supplies, buffer checksum, file and short note. It copies at
// construction all it shows but the supplies, so it draws whatever became of the record
// and the device-code object; the supplies are read from their cells only when asked.
#include "framework/views/view.h"
#include "programmer/devlib/dev_record.h"

#include <string>

namespace programmer {
class TDev;
}

namespace ui {

class ViewRows;

class TDevView : public framework::TView {
public:
    // At (1,1)-(58,7) of its window.
    TDevView(const programmer::DevRecordT& record, const programmer::TDev* dev);

    void draw() final;
    framework::TPalette getPalette() const override;

    // Keeps the whole name; it shows its last 49 characters. Clears the edited mark.
    void setFileName(std::string name);
    // Marks the data edited; a view with "No File" shows "User Input" instead, unmarked.
    void markEdited();
    // The supplies again from their cells, as long as the view has them.
    virtual void readCells() {}
    // The view no longer reads any cell.
    virtual void detachCells() {}

    const std::string& fileName() const { return fileName_; }
    bool edited() const { return edited_; }

    std::uint32_t checksum = 0;
    std::uint32_t vectorCount = 0;

protected:
    // Rows 2 and 3, which tell the device's kind.
    virtual void drawOwnRows(ViewRows& rows) const = 0;
    std::uint16_t manCode() const { return manCode_; }
    std::uint16_t devCode() const { return devCode_; }

private:
    std::string name_;
    std::uint32_t type_;
    std::uint32_t adapter_;
    std::uint16_t note_;
    std::uint16_t manCode_;
    std::uint16_t devCode_;
    int pinCount_;
    std::string fileName_;
    bool edited_ = false;
};

// A memory device: size x width, supplies, codes, an 8-digit checksum.
class TMemDevView : public TDevView {
public:
    // vcc and vpp point at the supplies in 10 mV units, or are null when there are none.
    TMemDevView(const programmer::DevRecordT& record, const programmer::TDev* dev, const std::int32_t* vcc,
                const std::int32_t* vpp);
    void readCells() override;
    void detachCells() override;

protected:
    void drawOwnRows(ViewRows& rows) const override;

private:
    std::uint32_t size_ = 0;
    std::int16_t width_ = 0;
    const std::int32_t* vccCell_;
    const std::int32_t* vppCell_;
    std::int32_t vcc_ = 0;
    std::int32_t vpp_ = 0;
};

// A logic device: a count beside the vector count, a 4-digit checksum.
class TCountDevView : public TDevView {
protected:
    TCountDevView(const programmer::DevRecordT& record, const programmer::TDev* dev, int countX,
                  const char* countLabel, std::uint32_t count);
    void drawOwnRows(ViewRows& rows) const override;

private:
    int countX_;
    const char* countLabel_;
    std::uint32_t count_;
};

// The fuse count of a TLogDev.
class TLogDevView : public TCountDevView {
public:
    TLogDevView(const programmer::DevRecordT& record, const programmer::TDev* dev);
};

// The data size of the device's POF layout.
class TPofDevView : public TCountDevView {
public:
    TPofDevView(const programmer::DevRecordT& record, const programmer::TDev* dev, std::uint32_t dataSize);
};

} // namespace ui
