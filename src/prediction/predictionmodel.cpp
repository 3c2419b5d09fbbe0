/*
 * Ties each prediction model to a display name and a short key, and stores the user's choice in
 * the settings as the key. Turning a text back into a model tries the entries of predictionModels
 * against modelName or modelKey, so each text is spelt in one place only.
 */
#include "predictionmodel.h"

#include "data/settingsstore.h"

namespace quorvane {

const QList<PredictionModel>& predictionModels()
{
    // A model left out of this list could still be named, but modelNamed and modelKeyed would
    // never find it.
    static const QList<PredictionModel> models{PredictionModel::SeasonAverages,
                                               PredictionModel::Ratings};
    return models;
}

QString modelName(PredictionModel model)
{
    return model == PredictionModel::Ratings ? QStringLiteral("Ratings")
                                             : QStringLiteral("Season Averages");
}

std::optional<PredictionModel> modelNamed(const QString& name)
{
    for (const PredictionModel model : predictionModels()) {
        if (modelName(model) == name)
            return model;
    }
    return std::nullopt;
}

QString modelKey(PredictionModel model)
{
    return model == PredictionModel::Ratings ? QStringLiteral("ratings")
                                             : QStringLiteral("classic");
}

std::optional<PredictionModel> modelKeyed(const QString& key)
{
    for (const PredictionModel model : predictionModels()) {
        if (modelKey(model) == key)
            return model;
    }
    return std::nullopt;
}

namespace {
const QString application = QStringLiteral("Orvexa");
const QString section = QStringLiteral("Settings");
const QString key = QStringLiteral("Model");
} // namespace

PredictionModel rememberedModel()
{
    // A stored text that matches no key exactly, letter case included, gives Season Averages.
    return modelKeyed(ReadSetting(application, section, key))
        .value_or(PredictionModel::SeasonAverages);
}

void rememberModel(PredictionModel model)
{
    WriteSetting(application, section, key, modelKey(model));
}

} // namespace quorvane
