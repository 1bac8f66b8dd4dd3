/*
 * Holds the constant table that maps each source key to the rule the scan reads its grid by, and
 * looks rules and watch switches up in it. The J-Cluster keys share one rule, and the CW and
 * second-page QRV boards share another that converts kHz figures above 1300. The first 50/144 MHz
 * boards test the band against the frequency as written. DXSCAPE and DX Summit are the overseas
 * sources, whose codes are not compared.
 */
#include "alerting/matcher/SourceRule.h"

#include "model/AppContext.h"
#include "model/SourceKeys.h"

#include <QHash>

namespace qolt {

namespace {

using F = SourceRule::Frequency;
using B = SourceRule::BandTest;
using C = SourceRule::Code;
using L = SourceRule::Line;

QHash<QString, SourceRule> makeRules()
{
    // Fields in declaration order: jcluster, overseas, frequency, band test, QTH column, code,
    // line, watch switch; J-Cluster reads its QTH from column 4.
    const SourceRule jcluster { true, false, F::Mhz, B::Equal, 4, C::AsShown, L::JCluster, &AlertState::JC };
    // Boards share one layout and differ only in the switch, so CWIDO and CWIDO2 both answer to
    // AlertState::CWIDO.
    const auto board = [](int AlertState::*sw) {
        return SourceRule { false, false, F::MhzAbove1300, B::Equal, 5, C::WithoutTags, L::Board, sw };
    };
    // The main window's real-time boards compare the band against the frequency as written.
    const auto liveBoard = [](int AlertState::*sw) {
        return SourceRule { false, false, F::AsShown, B::Contains, 5, C::WithoutTags, L::Board, sw };
    };
    const SourceRule dxscape { false, true, F::MhzAbove1300, B::Equal, 3, C::NotCompared, L::Dxscape,
        &AlertState::DXSC };
    const SourceRule dxSummit { false, true, F::MhzAbove1300, B::Equal, 3, C::NotCompared, L::DxSummit,
        &AlertState::DXSU };
    // The live cluster: kHz like J-Cluster ("ALL." lists every new spot), the comment stands for
    // the QTH, the code carries its tag.
    const SourceRule cluster { true, false, F::Mhz, B::Equal, 5, C::WithoutTags, L::Cluster,
        &AlertState::CLUSTER };
    return {
        { SourceKey::JCLUSTER, jcluster },
        { SourceKey::CLUSTER, cluster },
        { SourceKey::JCLUSTER1, jcluster },
        { SourceKey::CWIDO, board(&AlertState::CWIDO) },
        { SourceKey::CWIDO2, board(&AlertState::CWIDO) },
        { SourceKey::IN50M, liveBoard(&AlertState::M50) },
        { SourceKey::IN144M, liveBoard(&AlertState::M2) },
        { SourceKey::IN50M2, board(&AlertState::M50) },
        { SourceKey::IN144M2, board(&AlertState::M2) },
        { SourceKey::BBB, board(&AlertState::KQ) },
        { SourceKey::BBBSSB, board(&AlertState::KS) },
        { SourceKey::DXSCAPE, dxscape },
        { SourceKey::DXSCAPE2, dxscape },
        { SourceKey::DXSUMIT, dxSummit },
    };
}

} // namespace

const SourceRule *sourceRule(const QString &sourceKey)
{
    // Built on the first call; the table never changes afterwards, so the returned pointers stay
    // valid for the life of the program.
    static const QHash<QString, SourceRule> rules = makeRules(); // constant table
    const auto it = rules.constFind(sourceKey);
    return it == rules.constEnd() ? nullptr : &it.value();
}

int watchSwitch(const AlertState &state, const QString &sourceKey)
{
    const SourceRule *rule = sourceRule(sourceKey);
    // An unknown key gives 0, the same as a switch that is off, so ScanNewRows skips it.
    return rule ? state.*(rule->watchSwitch) : 0;
}

} // namespace qolt
