/*
 * Runs the print command from its arguments to a PDF file and an exit code. Flags that need no
 * database are answered first, then the remaining arguments are consumed step by step until none
 * may be left. Only then is the database opened, the chosen form built in a read-only transaction
 * and the result written out.
 */
#include "PrintCommand.h"

#include "CommandArguments.h"
#include "CommandSession.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Transaction.h"
#include "reports/documents/DocumentForms.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace torvek::app {

namespace {

int listForms() {
    for (const reports::DocumentForm& form : reports::DocumentForms::all())
        std::printf("%-12s %s\n", qPrintable(form.name), qPrintable(form.title()));
    return 0;
}

// The three-argument arg() replaces all markers in one pass, so a percent sign followed by a digit
// inside a help text is left as it is. An empty list gives an empty string.
QString optionsHelp(const QList<reports::DocumentOption>& options) {
    QString help;
    for (const reports::DocumentOption& option : options)
        help +=
            QStringLiteral("      --%1 %2  %3\n").arg(option.name, option.placeholder, option.help);
    return help;
}

} // namespace

void PrintCommand::printHelp() {
    std::printf("  torvek print ФОРМА [параметры] --pdf ФАЙЛ\n"
                "      напечатать документ в PDF без окна; torvek print --list — список форм,\n"
                "      torvek print ФОРМА --help — её параметры.\n");
    CommandSession::printConnectionHelp();
}

int PrintCommand::run(int argc, char** argv, const QStringList& given) {
    QStringList args = given;
    if (CommandArguments::takeFlag(args, QStringLiteral("--list")))
        return listForms();
    // The code below relies on refuse() not returning: takeFirst() needs an element, and form is
    // dereferenced without another check.
    if (args.isEmpty() || args.first().startsWith(QLatin1Char('-')))
        CommandArguments::refuse(QStringLiteral("нужно имя формы (torvek print --list)"));
    const QString name = args.takeFirst();
    const reports::DocumentForm* form = reports::DocumentForms::find(name);
    if (!form)
        CommandArguments::refuse(QStringLiteral("нет формы %1 (torvek print --list)").arg(name));
    // Taken before --pdf is demanded, so a form's help can be shown without naming an output file.
    if (CommandArguments::takeFlag(args, QStringLiteral("--help"))) {
        std::printf("torvek print %s — %s\n%s%s", qPrintable(form->name), qPrintable(form->title()),
                    qPrintable(optionsHelp(form->options)),
                    qPrintable(optionsHelp(reports::DocumentOption::session())));
        return 0;
    }
    const QString pdf = CommandArguments::takeOption(args, QStringLiteral("--pdf"));
    if (pdf.isEmpty())
        CommandArguments::refuse(QStringLiteral("нужен --pdf ФАЙЛ"));

    // Fonts need a GUI application; without a display it works offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is told of one argument, the program name, and so does not parse the command's own. It
    // keeps a reference to qtArgc, which must therefore outlive the application object.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    Q_UNUSED(argc);

    // Each step removes what it recognises from args, so whatever is left after the form's options
    // is unknown and is refused before any connection is made.
    CommandSession source = CommandSession::take(args);
    source.takeOptions(args, form->options);
    if (!args.isEmpty())
        CommandArguments::refuse(QStringLiteral("непонятные аргументы: ") + args.join(u' '));
    source.complete();
    const reports::DocumentInputs& inputs = source.inputs;

    CommandArguments::prepareEmbeddedLocks();

    fb::Attachment attachment = fb::Attachment::attach(source.connection);
    // Building only reads. The commit comes before the PDF is written, so the report must not need
    // the transaction any more by then.
    fb::Transaction transaction(attachment, {.lockTimeoutSeconds = 10, .readOnly = true});
    const reports::BuiltDocument document = form->build(transaction, inputs);
    transaction.commit();
    // No report means the form declined these inputs; its reason goes to stderr and the exit code
    // is 1, as for a failed write.
    if (!document.report) {
        std::fprintf(stderr, "%s\n", qPrintable(document.refusal));
        return 1;
    }
    if (!document.report->writePdf(pdf)) {
        std::fprintf(stderr, "torvek: не удалось записать %s\n", qPrintable(pdf));
        return 1;
    }
    std::printf("Документ записан: %s (страниц: %d)\n",
                qPrintable(QFileInfo(pdf).absoluteFilePath()), document.report->pageCount());
    return 0;
}

} // namespace torvek::app
