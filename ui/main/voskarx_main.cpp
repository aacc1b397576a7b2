// voskarx [home [project]]: the control program on the machine's parallel ports.
#include "platform/port/ieee1284_port.h"
#include "ui/main/status_run.h"

int main()
{
    platform::Ieee1284PortProvider ports;
    platform::MonotonicTickClock clock;
    return ui::runStatus(ports, clock, stdout);
}
