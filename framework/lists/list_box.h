#pragma once
// List boxes: a list viewer over a collection that the box owns. newList destroys the
// old collection object, which frees its items only when it owns them.
#include "framework/lists/list_viewer.h"
#include "framework/lists/type_ahead.h"
#include "framework/streams/collection.h"

#include <memory>

namespace framework {

class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar);

    // Takes aList (null for none) and focuses its item 0 through focusItem.
    virtual void newList(TCollection* aList);
    TCollection* list() const { return list_.get(); }
    // The text of a collection of texts; subclasses over other items override it.
    std::string getText(std::int32_t item, int maxLen) const override;

    std::size_t dataSize() const override { return 0; }

private:
    std::unique_ptr<TCollection> list_;
};

// A list box with type-ahead.
class TSortedListBox : public TListBox {
public:
    using TListBox::TListBox;
    void handleEvent(TEvent& event) override;
    void newList(TCollection* aList) override;
    const std::string& searchPrefix() const { return search_.prefix(); }

protected:
    // Which items a search with prefix may land on; all by default.
    virtual bool searchable(std::int32_t, std::string_view) const { return true; }

private:
    TypeAhead search_;
};

} // namespace framework
