/*
 * Fetches one object from the family file by key and checks its class by stream name, turning each
 * failure into a box and a null result.
 */
#include "groups/base/family_object.h"

#include "programmer/devcode/link_chain.h"
#include "services/operator_services.h"

#include <cstring>
#include <filesystem>

namespace groups {

std::unique_ptr<framework::TStreamable> readFamilyObject(const framework::TResourceFile& file, const char* key,
                                                         const char* className)
{
    const std::string fileName = std::filesystem::path(file.path()).filename().string();
    if (!file.has(key)) {
        errorBox(programmer::kObjectNotFoundText, key, fileName.c_str());
        return nullptr;
    }
    std::string error;
    auto object = file.get(key, &error);
    // The template in the header casts the result to T without a check of its own, so this
    // comparison is what makes that cast valid.
    if (object && std::strcmp(object->streamableName(), className) != 0) {
        error = std::string(key) + " is a " + object->streamableName() + ", not a " + className;
        object.reset();
    }
    if (!object)
        errorBox(programmer::kDeviceDataErrorText, fileName.c_str(), error.c_str());
    return object;
}

} // namespace groups
