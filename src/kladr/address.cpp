/*
 * Joins an address into one comma-separated text and checks it level by level. The region goes
 * through the region finder. The district, city and settlement are looked up by name in the
 * classifier, each under the code built so far, and then the street. Finally the postcode is
 * compared with the row that code ends on. The code in AddressMarks grows as each level is found
 * and is padded with zeros to 15 digits. A level that is not found stops the walk and leaves the
 * levels below it unmarked.
 */
#include "address.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace kladr {

QString JoinAddress(const Address& a) {
    return QStringList{a.ind, a.reg, a.rai, a.gor, a.pun, a.uli, a.dom, a.kor, a.kva}.join(u',');
}

QString NameKey(const QString& name) {
    return name.toUpper();
}

namespace {
QString padded(const QString& digits) {
    // Pads on the right with zeros to 15 characters and cuts anything longer, so "78" becomes "78"
    // followed by thirteen zeros.
    return digits.leftJustified(15, u'0', true);
}
} // namespace

AddressMarks CheckAddress(const Address& a, const RegionFinder& findRegion, Classifier& kladr) {
    AddressMarks m;
    // An empty region code skips the finder and is marked "#" like an unknown one.
    const std::optional<QString> region = a.reg.isEmpty() ? std::nullopt : findRegion(a.reg);
    if (region) {
        m.reg = u"*"_s;
        m.regionName = *region;
        m.code = padded(a.reg);
    } else {
        m.reg = u"#"_s;
    }
    // Without a classifier only the region is marked; every other mark, the postcode's included,
    // stays empty.
    if (!kladr.loaded())
        return m;

    if (region) {
        // District, city and settlement: each looked up under the code so far, taking the next level's
        // digits.
        struct Level {
            QString typed;
            QString* mark;
            int prefix, keep;
        };
        const Level places[] = {
            {a.rai, &m.rai, 2, 5}, {a.gor, &m.gor, 5, 8}, {a.pun.trimmed(), &m.pun, 8, 11}};
        bool going = true;
        for (const Level& l : places) {
            // An empty part passes and leaves the code as it was, so with region "78" and no
            // district the city is looked up under "78000".
            if (l.typed.isEmpty()) {
                *l.mark = u"*"_s;
                continue;
            }
            const std::optional<Place> p = kladr.FindKladrByName(m.code.left(l.prefix), l.typed);
            // A row counts only when its name in capitals equals the typed name in capitals;
            // otherwise the walk stops here.
            if (!p || NameKey(p->nam) != NameKey(l.typed)) {
                *l.mark = u"#"_s;
                going = false;
                break;
            }
            *l.mark = u"*"_s;
            m.code = padded(p->cod.left(l.keep));
        }
        if (going) {
            const QString street = a.uli.trimmed();
            if (street.isEmpty()) {
                m.uli = u"*"_s;
            } else if (const std::optional<Place> s = kladr.FindStreetByName(m.code.left(11), street);
                       s && NameKey(s->nam) == NameKey(street)) {
                m.uli = u"*"_s;
                m.code = padded(s->cod.left(15));
            } else {
                m.uli = u"#"_s;
            }
        }
    }

    // The postcode is compared with the street row when a typed street was found, and otherwise
    // with the place row of the first 11 digits, which is also the case when the walk stopped
    // early.
    const std::optional<Place> owner = m.uli == u"*"_s && !a.uli.trimmed().isEmpty()
                                           ? kladr.FindStreet(m.code.left(15))
                                           : kladr.FindKladr(m.code.left(11));
    // A missing row or a different postcode gives "#"; the comparison is exact, so an empty typed
    // postcode matches only an empty IND.
    m.ind = owner && owner->ind == a.ind ? u"*"_s : u"#"_s;
    return m;
}

} // namespace kladr
