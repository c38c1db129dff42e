// The program's entry: the start-up roads live in tq_app (main/startup.cpp).

#include "main/startup.h"

int main(int argc, char* argv[])
{
    return tqMain(argc, argv);
}
