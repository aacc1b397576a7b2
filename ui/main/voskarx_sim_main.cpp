// voskarx-sim [home [project]]: the control program with the simulated programmer on LPT1.
#include "simulator/sim_port.h"
#include "ui/main/status_run.h"

#include <iostream>

int main(int argc, char** argv)
{
    simulator::SimPortProvider ports(ui::homeDirectory(argc, argv), std::cerr);
    platform::MonotonicTickClock clock;
    return ui::runStatus(ports, clock, stdout);
}
