#pragma once
// Builds a device library: "AllDevice" with every vendor in the order given, and under
// each vendor's name the pool of its devices in the order given.
#include "framework/streams/resource_file.h"
#include "programmer/devlib/vendor.h"

#include <memory>
#include <string>
#include <vector>

namespace tools {

class LibraryWriter {
public:
    // False with the reason for a name over its limit or a vendor named twice.
    bool addVendor(const std::string& name, std::string& error);
    // Adds to the last vendor added; false without one, for a name over 23 characters or
    // holding a NUL, or when the vendor's names would pass its 65535-byte name pool.
    bool addDevice(const programmer::TDevice& device, std::string& error);
    bool writeTo(framework::TResourceFile& file, std::string& error) const;

private:
    programmer::TVendorCollection vendors_;
    std::vector<std::size_t> poolBytes_;   // of each vendor's names, terminators included
};

} // namespace tools
