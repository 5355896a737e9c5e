/*
 * Hands the command line to run_program(), whose result is the exit code.
 */
#include "app/program_entry.h"

int main(int argc, char* argv[])
{
    return korvane::app::run_program(argc, argv);
}
