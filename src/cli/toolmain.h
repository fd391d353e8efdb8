// ds1tool itself, called by the platform's entry with the arguments as UTF-8.
#pragma once

int ds1toolmain(int argc, char** argv);
