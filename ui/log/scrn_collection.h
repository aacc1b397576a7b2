#pragma once
// The lines of the run-time viewer, oldest first; the collection owns them. Neither is
// streamable: reading an item yields nothing and writing one writes nothing.
#include "framework/streams/collection.h"
#include "services/log_kind.h"

#include <cstdint>
#include <string>

namespace ui {

class TLine : public framework::TStreamable {
public:
    TLine(LogKind aKind, std::string aText) : kind(aKind), text(std::move(aText)) {}
    const char* streamableName() const override { return "TLine"; }
    void read(framework::ipstream&) override {}
    void write(framework::opstream&) const override {}

    LogKind kind;
    std::string text;
};

class TScrnCollection : public framework::TCollection {
public:
    TScrnCollection() : TCollection(151, 5) {}
    TLine* line(std::int32_t i) const { return static_cast<TLine*>(at(i)); }

protected:
    std::unique_ptr<framework::TStreamable> readItem(framework::ipstream&) override { return nullptr; }
    void writeItem(framework::opstream&, const framework::TStreamable*) const override {}
};

} // namespace ui
