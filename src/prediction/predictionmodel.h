#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace quorvane {

// The two ways the program predicts a game: the classic formula on each side's season
// averages, and the ratings learnt from the season's games and lines.
enum class PredictionModel { SeasonAverages, Ratings };

const QList<PredictionModel>& predictionModels();

// "Season Averages" or "Ratings": the model as the menu names it and a saved game records it.
QString modelName(PredictionModel model);
// The model of a saved game's name; nothing for another text (an old row has none).
std::optional<PredictionModel> modelNamed(const QString& name);

// "classic" or "ratings": the model on the command line and in the settings.
QString modelKey(PredictionModel model);
std::optional<PredictionModel> modelKeyed(const QString& key);

// The model Calculate uses, as the user last chose it: key "Model" of the program's settings,
// beside "CurWk". Season Averages until a choice is remembered.
PredictionModel rememberedModel();
// Remembers the choice; a DataError names the settings file when it cannot be written.
void rememberModel(PredictionModel model);

} // namespace quorvane
