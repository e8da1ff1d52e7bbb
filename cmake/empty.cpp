// Placeholder translation unit of a layer that has no sources yet.
