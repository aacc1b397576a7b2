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
    // Adds to the last vendor added; false without one or for a name over 23 characters.
    bool addDevice(const programmer::TDevice& device, std::string& error);
    bool writeTo(framework::TResourceFile& file, std::string& error) const;

private:
    programmer::TVendorCollection vendors_;
};

} // namespace tools
