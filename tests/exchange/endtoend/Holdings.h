#pragma once

namespace torvek::test {

class ExchangeStation;

// What a daily report carries, compared between the station that sent it
// and the one that loaded it: the same balances, receipts and issues in the
// period, and every catalogue row of the sender at the receiver.
class Holdings {
public:
    static void compare(ExchangeStation& sender, ExchangeStation& receiver);
};

} // namespace torvek::test
