/*
 * Covers an issue line from post to delete. beforePost() reads the stock under its lock and hands
 * that one reading to checkRow() and setAmount(), so the limit and the amount rest on the same
 * figures. afterPost() commits and, for a post from the issue dialog, may have the server update
 * the mirrored receipt; beforeDelete() has that receipt removed once the user agrees.
 */
#include "RashodRules.h"

#include "CatalogueNames.h"
#include "DocumentChecks.h"
#include "RowChecks.h"
#include "RuleContext.h"
#include "StockCheck.h"

#include "data/EntryDialogs.h"
#include "data/FixedText.h"
#include "data/Session.h"
#include "data/StoredProc.h"

#include "platform/dataset/Dataset.h"

#include <cmath>

namespace torvek::data {

namespace {

// Whole thousandths keep binary noise out of comparisons: 0.1 + 0.2 and 0.3 both become 300.
double thousandths(double value) {
    // nearbyint rounds ties to even in the default rounding mode.
    return std::nearbyint(value * 1000.0);
}

} // namespace

// With 2.9996 remaining, an issue of 3 fits, since both sides round to 3000; with 2.9994 it does
// not, as 2999 is less than 3000.
bool RashodRules::fitsInStock(double quantity, double remaining) {
    return thousandths(remaining) >= thousandths(quantity);
}

void RashodRules::beforePost(dataset::Dataset& row) const {
    const RowChecks checks(context_, row);
    DocumentChecks::ownWarehouse(
        checks, QStringLiteral("OTPR"),
        QStringLiteral("Вы не можете модифицировать расход, не относящийся к Вашему складу."));
    // The amount is requested too, because setAmount() may write off all of it.
    const StockBalance stock = StockCheck::read(checks, QStringLiteral("CHECK_VALIDATE_RASHOD"),
                                                QStringLiteral("OTPR"), true);
    StockCheck::thenRelease(checks, [&] { checkRow(checks, stock); });
}

void RashodRules::checkRow(const RowChecks& checks, const StockBalance& stock) const {
    // A shortage is refused outright here, whereas receipts and balances only ask whether to go
    // on.
    if (!fitsInStock(checks.number(QStringLiteral("KOL_VO")), stock.quantity))
        checks.refuse(QStringLiteral("На складе осталось всего ") +
                      FixedText::format(stock.quantity, 3) + QLatin1Char(' ') + stock.unitName +
                      QStringLiteral(". Материал : ") + checks.text(QStringLiteral("KOD_MAT")) +
                      QStringLiteral(", отправитель : ") + checks.text(QStringLiteral("OTPR")) +
                      QStringLiteral(", получатель : ") + checks.text(QStringLiteral("POLUCH")));
    setAmount(checks, stock);
    DocumentChecks::periodAndPart(checks);
    checks.filled(QStringLiteral("OTVET"),
                  QStringLiteral("Код ответственного за поставку не может быть пустым"));
    DocumentChecks::corrAccount(checks);
    DocumentChecks::documentNumber(checks);
    DocumentChecks::documentDate(checks);
    DocumentChecks::recipient(checks);
    checks.code(QStringLiteral("OTPR"), 6, QStringLiteral("Код отправителя не может быть пустым"),
                QStringLiteral("Код отправителя должен быть "));
    checks.differ(QStringLiteral("POLUCH"), QStringLiteral("OTPR"),
                  QStringLiteral("Отправитель и получатель - одно лицо"));
    DocumentChecks::material(checks);
    CatalogueNames::counterparty(checks, QStringLiteral("NAIM_OTPR"), QStringLiteral("OTPR"));
    CatalogueNames::counterparty(checks, QStringLiteral("NAIM_POLUCH"), QStringLiteral("POLUCH"));
    CatalogueNames::counterparty(checks, QStringLiteral("NAIM_OTVET"), QStringLiteral("OTVET"));
    CatalogueNames::material(checks);
}

void RashodRules::setAmount(const RowChecks& checks, const StockBalance& stock) const {
    const double quantity = checks.number(QStringLiteral("KOL_VO"));
    // Exact equality, not equality in thousandths as in fitsInStock().
    const bool wholeQuantity = quantity == stock.quantity;
    if (wholeQuantity && Session::current().wholeAmountQuestion &&
        context_.messages().ask(
            Messages::Kind::Confirmation,
            QStringLiteral(
                "Количество материала списывается полностью. Списать также всю сумму ?"))) {
        // Takes the remaining amount itself, so that nothing is left on an emptied stock. For 3
        // units worth 100, SUMMA is 100 and CENA 33.333...; a price of 33.33 times 3 would leave
        // 0.01 behind.
        checks.set(QStringLiteral("SUMMA"), stock.amount);
        // An issue of 0 from a stock of 0 also counts as whole; CENA then keeps its value instead
        // of being divided by zero.
        if (quantity != 0)
            checks.set(QStringLiteral("CENA"), stock.amount / quantity);
        return;
    }
    // Also reached when the user answers No. The factors are rounded before multiplying, the
    // product is not: 12.50 times 1.235 gives 15.4375.
    checks.set(QStringLiteral("SUMMA"),
               FixedText::rounded(checks.number(QStringLiteral("CENA")), 2) *
                   FixedText::rounded(quantity, 3));
}

void RashodRules::afterPost(dataset::Dataset& row) const {
    EntryDialogs& dialogs = context_.dialogs();
    // Without the dialog there is no mirror step, and the auto-commit switch alone decides whether
    // to commit.
    if (!dialogs.isOpen(EntryDialogs::Kind::TfmCorrRashod)) {
        context_.commitIfAuto();
        return;
    }
    dialogs.close(EntryDialogs::Kind::TfmCorrRashod);
    const QString recipient = row.value(QStringLiteral("POLUCH")).toString().trimmed();
    const ProcRow accountable =
        context_.storedProc().call(QStringLiteral("CHECK_PODOTCH"), {recipient});
    if (accountable.text(u"STATUS").trimmed() == QLatin1String("T")) {
        context_.storedProc().call(QStringLiteral("UPDATE_MIRROR_PRIHOD"),
                                   {row.value(QStringLiteral("IDNUM"))});
        // Commits whatever the auto-commit switch says, unlike the other two ways out of this
        // method.
        context_.commit();
        return;
    }
    context_.commitIfAuto();
}

void RashodRules::beforeDelete(dataset::Dataset& row) const {
    context_.confirmDelete();
    const QVariant key = row.value(QStringLiteral("IDNUM"));
    // Without a key there is no receipt to look for, so neither the server call nor the commit
    // takes place.
    if (key.isNull())
        return;
    context_.storedProc().call(QStringLiteral("DELETE_MIRROR_PRIHOD"), {key});
    context_.commit();
}

} // namespace torvek::data
