#include "tools/rez/library_writer.h"

namespace tools {

bool LibraryWriter::addVendor(const std::string& name, std::string& error)
{
    if (name.size() > programmer::kMaxStreamVendorName) {
        error = "vendor name \"" + name + "\" longer than 21 characters";
        return false;
    }
    for (std::int32_t i = 0; i < vendors_.count(); ++i)
        if (vendors_.item(i).name == name) {
            error = "vendor \"" + name + "\" given twice";
            return false;
        }
    vendors_.insertOwned(std::make_unique<programmer::TVendor>(name));
    poolBytes_.push_back(0);
    return true;
}

bool LibraryWriter::addDevice(const programmer::TDevice& device, std::string& error)
{
    if (vendors_.empty()) {
        error = "device before any vendor";
        return false;
    }
    if (device.name.size() > programmer::kMaxDeviceName) {
        error = "device name \"" + device.name + "\" longer than 23 characters";
        return false;
    }
    if (device.name.find('\0') != std::string::npos) {
        error = "device name with a NUL byte, which ends a name in the pool";
        return false;
    }
    programmer::TVendor& vendor = vendors_.item(vendors_.count() - 1);
    std::size_t& pool = poolBytes_.back();
    if (pool + device.name.size() + 1 > programmer::kMaxPoolBytes) {
        error = "device names of vendor \"" + vendor.name + "\" pass the 65535-byte name pool";
        return false;
    }
    pool += device.name.size() + 1;
    vendor.devices.insertOwned(std::make_unique<programmer::TDevice>(device));
    return true;
}

bool LibraryWriter::writeTo(framework::TResourceFile& file, std::string& error) const
{
    if (!file.put(vendors_, "AllDevice", &error))
        return false;
    for (std::int32_t i = 0; i < vendors_.count(); ++i) {
        const programmer::TVendor& vendor = vendors_.item(i);
        auto pool = programmer::TDevPool::fromDevices(vendor.devices, error);
        if (!pool) {
            error = "vendor \"" + vendor.name + "\": " + error;
            return false;
        }
        if (!file.put(*pool, vendor.name, &error))
            return false;
    }
    return true;
}

} // namespace tools
