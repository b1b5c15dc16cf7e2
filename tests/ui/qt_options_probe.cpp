// Shows what Qt leaves of a command line. With "--table" alone: the table of
// Qt's options, one "NAME 0|1" line each (1: it takes a value), then each
// joined prefix as "PREFIX=". Otherwise: starts Qt with the words given and
// prints, one a line, the words Qt left after the program's name.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "vcl/application_arguments.h"

using namespace kazeruno;

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--table") == 0) {
        for (const vcl::TQtOption& option : vcl::QtOptions())
            std::printf("%.*s %d\n", int(option.Name.size()), option.Name.data(),
                        option.TakesValue ? 1 : 0);
        for (std::string_view prefix : vcl::QtJoinedOptions())
            std::printf("%.*s\n", int(prefix.size()), prefix.data());
        return 0;
    }
    QApplication application(argc, argv);
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", argv[i]);
    return 0;
}
