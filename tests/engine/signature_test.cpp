#include <QTest>

#include "search_bench.h"

using namespace morvaint;

// The bench's signature pins the search's behaviour: any change to what a
// fixed-depth search computes changes this count.
class SignatureTest : public QObject {
    Q_OBJECT

private slots:
    void signatureIsPinned() {
        QCOMPARE(searchBenchPositions().size(), std::size_t{14});
        QCOMPARE(searchSignature(), std::uint64_t{357940});
    }
};

QTEST_APPLESS_MAIN(SignatureTest)
#include "signature_test.moc"
