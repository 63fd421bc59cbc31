#pragma once
// Data assets: declared in asset files or a scene's "assets", shared by identity. Two assets
// are the same only if they are the same object.
#include <memory>
#include <string>

namespace sg {

struct TypeInfo;

class Asset {
public:
    virtual ~Asset() = default;
    std::string id;    // the id it was declared under
    std::string name;  // defaults to the id
    const TypeInfo* typeInfo = nullptr;
};

template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace sg
