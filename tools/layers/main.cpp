// layercheck ROOT TABLE: checks every #include "..." of the project's layers against the
// table of which layer may include which; prints each forbidden include as "file:line: text"
// and exits 1 when there is one.
#include "tools/layers/tree_check.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: layercheck ROOT TABLE\n";
        return 2;
    }
    return layers::runCheck(argv[1], argv[2], std::cerr);
}
