#pragma once

#include "reports/engine/Report.h"

#include <memory>

namespace torvek::reports {

// A unified form on landscape A4.
struct LandscapeForm {
    static std::unique_ptr<Report> create(const QString& documentName);
    // «Страница N из M» at the foot of every page.
    static void numberPages(Report& report);
};

} // namespace torvek::reports
