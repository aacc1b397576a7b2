#pragma once
// A reference to a view that reads null once the view is destroyed.
#include <memory>

namespace framework {

class TView;

template <class T>
class TViewRef {
public:
    TViewRef() = default;
    TViewRef(T* v) : cell_(v != nullptr ? v->lifeline() : nullptr) {}
    T* get() const { return cell_ && *cell_ ? static_cast<T*>(*cell_) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { cell_.reset(); }

private:
    std::shared_ptr<TView*> cell_;
};

} // namespace framework
