#pragma once
// Base of everything the framework creates and destroys.

namespace framework {

class TObject {
public:
    virtual ~TObject() = default;
    // Last work before destruction, while the object is still whole.
    virtual void shutDown() {}
    static void destroy(TObject* o)
    {
        if (o != nullptr) {
            o->shutDown();
            delete o;
        }
    }
};

} // namespace framework
