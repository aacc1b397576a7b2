#include "framework/app/program.h"

#include "framework/menus/menu_view.h"
#include "framework/menus/status_line.h"
#include "framework/views/commands.h"

#include <new>

namespace framework {

TProgram* TProgram::application = nullptr;
TViewRef<TDeskTop> TProgram::deskTop;
TViewRef<TMenuBar> TProgram::menuBar;
TViewRef<TStatusLine> TProgram::statusLine;

TProgram::TProgram(TerminalDriver& driver, platform::TickClock& clock, const TProgInit& init)
    : TGroup(Screen::extent()), driver_(driver)
{
    application = this;
    display_ = std::make_unique<Display>(driver, clock, *this);
    state = sfVisible | sfSelected | sfFocused | sfActive;
    options = 0;
    TRect r = getExtent();
    auto make = [this, &r](auto& factory) -> decltype(factory(r)) {
        if (!factory)
            return nullptr;
        try {
            return static_cast<decltype(factory(r))>(validView(factory(r)));
        } catch (const std::bad_alloc&) {
            outOfMemory();
            return nullptr;
        }
    };
    TDeskTop* d = make(init.createDeskTop);
    insert(d);
    deskTop = d;
    TStatusLine* s = make(init.createStatusLine);
    insert(s);
    statusLine = s;
    TMenuBar* m = make(init.createMenuBar);
    insert(m);
    menuBar = m;
    if (d != nullptr)
        setCurrent(d);
    drawView();
}

TProgram::~TProgram()
{
    TGroup::shutDown();
    deskTop.reset();
    menuBar.reset();
    statusLine.reset();
    display_.reset();
    if (application == this)
        application = nullptr;
}

void TProgram::shutDown()
{
    deskTop.reset();
    menuBar.reset();
    statusLine.reset();
    TGroup::shutDown();
}

TPalette TProgram::getPalette() const { return applicationPalette(); }

std::uint16_t TProgram::run()
{
    pushTopView(this);
    setState(sfModal, true);
    struct Pop {
        TProgram* p;
        ~Pop()
        {
            p->setState(sfModal, false);
            popTopView();
        }
    } pop{this};
    return execute();
}

std::uint16_t TProgram::currentHelpCtx() const
{
    const TView* top = topView();
    return top != nullptr ? top->getHelpCtx() : getHelpCtx();
}

void TProgram::idle()
{
    if (TStatusLine* s = statusLine.get())
        s->update();
}

void TProgram::getEvent(TEvent& event)
{
    if (TStatusLine* s = statusLine.get())
        s->update();
    if (queue_.empty()) {
        display_->flush();
        std::vector<TEvent> input;
        for (;;) {
            input.clear();
            bool got = driver_.readEvents(input, polling_ ? 0 : kIdleWaitMs);
            if (got)
                queue_.addInput(input);
            if (!queue_.empty() || polling_)
                break;
            idle();
            display_->flush();
        }
    } else
        display_->flush();
    event = queue_.take();
    TStatusLine* s = statusLine.get();
    if (s != nullptr && (event.what == evKeyDown || (event.what == evMouseDown && s->mouseInView(event.mouse.where))))
        s->handleEvent(event);
}

void TProgram::pollEvent(TEvent& event)
{
    polling_ = true;
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{polling_};
    getEvent(event);
}

void TProgram::putEvent(const TEvent& event) { queue_.putBack(event); }

void TProgram::handleEvent(TEvent& event)
{
    TGroup::handleEvent(event);
    if (event.what == evCommand && event.message.command == cmQuit) {
        endModal(cmQuit);
        clearEvent(event);
    }
}

TView* TProgram::validView(TView* p)
{
    if (p == nullptr) {
        outOfMemory();
        return nullptr;
    }
    if (!p->valid(cmValid)) {
        TObject::destroy(p);
        return nullptr;
    }
    return p;
}

} // namespace framework
