// The console's process: the application object, the shield exemption around the start-up
// sequence run against the product's own services, and the exit code.
#pragma once

int RunConsole(int argc, char** argv);
