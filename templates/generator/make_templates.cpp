// Writes the report templates the workstation ships into the folder given
// (the repository's templates/), so that they can be rebuilt and reviewed:
//   torvek-make-templates templates
#include "TemplateLayout.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: torvek-make-templates FOLDER\n");
        return 2;
    }
    for (const auto& layout : torvek::templates::shippedTemplates())
        if (!torvek::templates::writeTemplate(layout, argv[1])) {
            std::fprintf(stderr, "cannot write %s\n", layout.file.c_str());
            return 1;
        }
    return 0;
}
