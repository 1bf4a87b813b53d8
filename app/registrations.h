#pragma once

#include <string>
#include <vector>

// What the program's code registered when it started, a line each, sorted: "type NAME", "field
// TYPE.NAME", "op TYPE.NAME", "scene NAME", "template PATH", "command NAME", "query NAME". The shipped
// program prints it (--list-registered) so a test can compare it with the libraries'.
std::vector<std::string> Registrations();
