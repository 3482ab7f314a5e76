/*
 * Ties each name that content can set on a material to the member that holds it, with the range
 * given to `Fields` for gloss, soft edge and refraction; the texture, the one reference here, is
 * marked as optional.
 */
#include "platform/render/material.h"

#include "platform/content/fields.h"

namespace Qwyn {

void Material::Describe(Fields<Material>& fields) {
    fields.Add("color", &Material::color);
    fields.Add("lit", &Material::lit);
    fields.Add("gloss", &Material::gloss).Range(0, 4);
    fields.Add("receivesShadows", &Material::receivesShadows);
    fields.Add("fog", &Material::fog);
    fields.Add("doubleSided", &Material::doubleSided);
    fields.Add("texture", &Material::texture).Optional();
    fields.Add("tiling", &Material::tiling);
    fields.Add("scroll", &Material::scroll);
    fields.Add("translucent", &Material::translucent);
    fields.Add("softEdge", &Material::softEdge).Range(0, 1000);
    fields.Add("refraction", &Material::refraction).Range(0, 1);
}

}  // namespace Qwyn
