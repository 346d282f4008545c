#pragma once
// Loads the letter table "/Letter.json" at start-up and publishes it in ReadLetter::init; once loaded it adds
// the letters to the save's letter list (Data::InitLetterData).
// A component of the start-up scene: it starts loading when it is created (see
// TableLoader for faults and for waiting on it).
//
//   const Letter_class& table = *ReadLetter::init;   // null until loaded, then never changed
#include <memory>

#include "data/Letter_class.h"
#include "data/TableLoader.h"

class ReadLetter : public TableLoader {
public:
    static inline std::shared_ptr<const Letter_class> init;

    void Awake() override;

    static void Register();  // the type name "ReadLetter" for scene descriptions

private:
    engine::Routine Load();
};
