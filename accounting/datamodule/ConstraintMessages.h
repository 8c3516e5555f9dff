#pragma once

// Puts the Spanish sentence for each named constraint and unique index of the schema into
// the error box's table. A constraint added to the schema gets its line here.
void registerConstraintMessages();
