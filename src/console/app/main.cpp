// Entry point of the console (AVBase).
#include "app/ProductStartup.h"

int main(int argc, char** argv) { return RunConsole(argc, argv); }
