// SPDX-License-Identifier: MIT
// Writes Lutris' game library as the fixture homes have it, for the end-to-end walks.
// Usage: lutris_database FILE NAME DIRECTORY
#include "GameHomes.h"

#include <exception>
#include <iostream>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::cerr << "usage: lutris_database FILE NAME DIRECTORY\n";
        return 2;
    }
    try {
        testsupport::GameHome::lutrisDatabase(argv[1], argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "lutris_database: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
