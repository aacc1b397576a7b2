#pragma once
// Reading and writing device-code objects as a family file holds them.
#include "framework/streams/opstream.h"
#include "framework/streams/resource_file.h"
#include "programmer/devcode/registration.h"
#include "programmer/kernel/kernel.h"
#include "tests/programmer/fixtures/family_listing.h"

#include <gtest/gtest.h>

#include <memory>
#include <cctype>
#include <string>
#include <vector>

namespace devcodetest {

inline void registerClasses()
{
    programmer::registerDevCodeClasses();
    programmer::registerKernelClass();
}

// The fields an object writes, without its record marks.
inline std::vector<std::uint8_t> fieldsOf(const framework::TStreamable& obj)
{
    framework::opstream os;
    obj.write(os);
    EXPECT_TRUE(os.ok()) << os.error();
    return os.bytes();
}

// The object a family file gives for a record of class cls with these fields; null with the
// reason in error.
inline std::unique_ptr<framework::TStreamable> readFields(const std::string& cls, const std::vector<std::uint8_t>& fields,
                                                          std::string& error)
{
    framework::TResourceFile built;
    EXPECT_TRUE(built.putRaw("K", listingtest::record(cls, fields)));
    auto file = framework::TResourceFile::fromBytes(built.image(), error);
    if (!file)
        return nullptr;
    return file->get("K", &error);
}

template <class T>
std::unique_ptr<T> readAs(const std::vector<std::uint8_t>& fields, std::string& error)
{
    auto obj = readFields(T::kStreamName, fields, error);
    auto* typed = dynamic_cast<T*>(obj.get());
    if (typed)
        obj.release();
    return std::unique_ptr<T>(typed);
}

inline std::vector<std::uint8_t> le16(int v) { return listingtest::bytes({v & 0xFF, (v >> 8) & 0xFF}); }
inline std::vector<std::uint8_t> le32(long long v)
{
    return listingtest::bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                               static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 24) & 0xFF)});
}

} // namespace devcodetest

namespace devcodetest {

// A case's name as a test name: every character but letters and digits becomes '_'.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const
    {
        std::string n = p.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    }
};

} // namespace devcodetest
