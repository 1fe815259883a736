/*
 * Hands the arguments to CommandLine::run and returns its result as the exit code.
 */
#include "CommandLine.h"

int main(int argc, char** argv) {
    return torvek::app::CommandLine::run(argc, argv);
}
