#pragma once
// Reading one of the family file's common objects, with the refusal box of a missing or
// unreadable one.
#include "framework/streams/resource_file.h"

#include <memory>
#include <string>

namespace groups {

// The object under key; null after the box when it is absent, unreadable or of another class.
std::unique_ptr<framework::TStreamable> readFamilyObject(const framework::TResourceFile& file, const char* key,
                                                         const char* className);

template <class T>
std::unique_ptr<T> readFamilyObject(const framework::TResourceFile& file, const char* key)
{
    return std::unique_ptr<T>(static_cast<T*>(readFamilyObject(file, key, T::kStreamName).release()));
}

} // namespace groups
