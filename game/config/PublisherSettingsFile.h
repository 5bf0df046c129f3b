// The designer's switch for the dormant features: an optional JSON file with
// the publisher's settings record, read once at start
// (`cupfall --publisher-settings FILE`):
//
//   {"cohort": "AB_ZoningTheme",
//    "isChinaApp": false,
//    "testAds": true, "testAdSeconds": 2, "testAdPacingSeconds": 30,
//    "records": {"DrawerShopConfig": {"Enabled": true},
//                "GeneralConfig": {"IsDailyRewardsEnabled": true}}}
//
// Every key is optional. Record and field names are the configuration's own
// (RemoteConfigLoader's members; VeskoTests and MysteryPrize may also be
// written by their type names VeskoTestsConfig and BreakableMysteryPrize).
// Values must have the field's type: true/false, a whole number, a number,
// or a list of whole numbers (price lists must not be empty). Once the whole
// file is read, each record it sets checks its fields together
// (CheckFields(): a minimum below its maximum, star goals that climb, a
// chance from 0 to 1, prices not negative).
//
// The file is all or nothing: anything wrong (unreadable, not JSON, an
// unknown key, record or field, a value of the wrong type, fields that do not
// agree) refuses the whole file with one line naming the file, the record and
// the fields, and the game keeps every default.
#pragma once
#include <string>
#include <vector>

#include "game/config/ValueRange.h"

class PublisherSettingsFile {
public:
    // Reads, checks and applies the file. False with `error` set (one line)
    // when it is refused; nothing is changed then.
    static bool Load(const std::string& path, std::string& error);
    // The same from a text already in memory; `path` only names it in errors.
    static bool LoadFromText(const std::string& text, const std::string& path, std::string& error);
    // The range of every number a record may set, as "Record.Field", and of
    // the top-level numbers by their key ("testAdSeconds"; see the table in
    // the source); a value outside it, or not finite, refuses the file.
    static const std::vector<ValueRange>& Ranges();
};
