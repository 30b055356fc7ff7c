/*
 * Runs BundlePackCommand on the arguments after the program name; its result becomes the exit
 * code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "engine/bundle/BundlePackCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return engine::BundlePackCommand::run(args, std::cout, std::cerr);
}
