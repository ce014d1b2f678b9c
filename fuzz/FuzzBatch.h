#pragma once
// What reads the tables a tournament and its results built, for the fuzz targets that load them:
// the places of every event and block, the certificate rows and the certificate batch drawn on
// a recorder with the sample's horizontal certificate (copied into the program folder here).
namespace fuzz {

void CopyCertificateDefinition();

// Needs the tournament (and results, if any) loaded; an end of the program propagates. With
// sampleDefinition the certificate is the copied sample (CopyCertificateDefinition), else the
// first definition listed in the program folder, when it loads.
void PlacesAndCertificates(bool sampleDefinition = true);

} // namespace fuzz
