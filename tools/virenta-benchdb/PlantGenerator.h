#pragma once
// Plausible plant records for benchmarks: Italian-looking texts of the
// lengths real sheets have, unique Latin names, some Null fields. The same
// seed always gives the same plants.
#include "testsupport/PlantFixtures.h"

#include <QVector>
#include <cstdint>

class PlantGenerator {
public:
    explicit PlantGenerator(uint64_t seed);
    QVector<fixtures::Plant> generate(int count);

private:
    uint32_t next();
    int between(int low, int high); // inclusive
    bool chance(int percent);
    template <typename List> const auto &pick(const List &list) { return list[between(0, int(list.size()) - 1)]; }
    QString word();
    QString sentence(int minWords, int maxWords);
    QString text(int minChars, int maxChars);
    QString latinName();
    uint64_t m_state;
};
