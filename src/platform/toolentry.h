// ds1tool's own entry (src/app/ds1tool.cpp), which the platform's entry
// (toolentry.cpp in each platform's folder) calls with the arguments as
// UTF-8 and the standard streams set up for bytes.
#pragma once

int ds1toolmain(int argc, char** argv);
