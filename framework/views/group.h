#pragma once
// A view made of subviews, which it owns. Subviews are kept back to front; that is
// also their order for Tab and for data records (insertion order).
#include "framework/views/view.h"

#include <functional>
#include <vector>

namespace framework {

enum class Phase { Focused, PreProcess, PostProcess };

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    void shutDown() override;

    // Takes ownership of p and puts it in front; null is ignored.
    void insert(TView* p);
    void insertBefore(TView* p, TView* target);
    // Hands p back to the caller, who owns it from now on.
    void remove(TView* p);
    const std::vector<TView*>& subviews() const { return subviews_; }
    int indexOf(const TView* p) const;
    TView* current = nullptr;
    Phase phase = Phase::Focused;

    void setCurrent(TView* p);
    // The next selectable view in insertion order (or the previous one with backwards).
    void selectNext(bool backwards);
    void forEach(const std::function<void(TView*)>& f);
    TView* firstThat(const std::function<bool(TView*)>& f) const;

    void draw() override;
    void changeBounds(const TRect& bounds) override;
    void setState(std::uint16_t flag, bool enable) override;
    void handleEvent(TEvent& event) override;
    std::uint16_t execute() override;
    std::uint16_t execView(TView* p);
    void endModal(std::uint16_t command) override;
    bool valid(std::uint16_t command) override;
    std::uint16_t getHelpCtx() const override;
    // A command that ended, or was recorded to end, the modal state; 0 when none.
    std::uint16_t endState() const { return endState_; }
    // One event for a view only marked modal: fetched without waiting and handled here;
    // answers the recorded end command (0 while none).
    std::uint16_t pollModal();

    std::size_t dataSize() const override;
    void getData(std::span<std::uint8_t> rec) override;
    void setData(std::span<const std::uint8_t> rec) override;

    // Called for an event that nobody took during a modal run.
    virtual void eventError(TEvent&) {}

private:
    friend class TView;
    void detach(TView* p, bool dying);
    void resetCurrent();
    void deliver(TView* p, TEvent& e);
    std::vector<TView*> subviews_;
    std::uint16_t endState_ = 0;
};

} // namespace framework
