#pragma once
#include <QString>

#include <functional>
#include <optional>

namespace kladr {

// A Russian address as the address card edits it: postcode, region code, district, city, settlement,
// street, house, building, flat.
struct Address {
    QString ind{}, reg{}, rai{}, gor{}, pun{}, uli{}, dom{}, kor{}, kva{};
    bool operator==(const Address&) const = default;
};

// The address as one text: postcode, region, district, city, settlement, street, house, building and flat
// joined by "," with empty parts kept ("190000,78,,,,,,," for a postcode and a region only).
QString JoinAddress(const Address& a);

// A row of the classifier: a place (code of 11 digits) or a street (15).
struct Place {
    QString cod, nam, ind;
};

// What the check of an address asks of the classifier.
class Classifier {
public:
    virtual ~Classifier() = default;
    virtual bool loaded() const = 0;
    // The place or street of that code.
    virtual std::optional<Place> FindKladr(const QString& code) = 0;
    virtual std::optional<Place> FindStreet(const QString& code) = 0;
    // The place of the level below `prefix` (2 digits: a district of the region, 5: a city of the district,
    // 8: a settlement of the city) named `name` in any letter case; the street of the place `prefix` (11
    // digits).
    virtual std::optional<Place> FindKladrByName(const QString& prefix, const QString& name) = 0;
    virtual std::optional<Place> FindStreetByName(const QString& prefix, const QString& name) = 0;
};

// The region's name of a region code, or none when the code is not in the list of regions.
using RegionFinder = std::function<std::optional<QString>(const QString& code)>;

// The marks of a checked address: "*" found in the classifier under the parts above it, "#" not found,
// empty where the check did not reach.
struct AddressMarks {
    QString regionName;
    QString reg, rai, gor, pun, uli, ind;
    // Region, district, city, settlement and street digits as far as they were established, zeros after.
    QString code = QString(15, u'0');
};

// Checks the address part by part: the region against the list of regions, then (when the classifier is
// loaded) the district, city, settlement and street each under the parts found before it, while they are
// found, and the postcode against the street's (or the place's).
AddressMarks CheckAddress(const Address& a, const RegionFinder& findRegion, Classifier& kladr);

// The capitals a name is compared in (Cyrillic too).
QString NameKey(const QString& name);

} // namespace kladr
