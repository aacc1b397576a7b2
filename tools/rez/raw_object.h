#pragma once
// An object written as its class name and field bytes given as they are, for classes
// the tools have no writer for. Never read back through the registry.
#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "framework/streams/streamable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class TRawObject : public framework::TStreamable {
public:
    TRawObject(std::string className, std::vector<std::uint8_t> fields)
        : className_(std::move(className)), fields_(std::move(fields))
    {
    }
    const char* streamableName() const override { return className_.c_str(); }
    void read(framework::ipstream& is) override { is.fail("raw objects are write-only"); }
    void write(framework::opstream& os) const override { os.writeBytes(fields_); }

private:
    std::string className_;
    std::vector<std::uint8_t> fields_;
};

} // namespace tools
