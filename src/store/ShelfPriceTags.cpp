/*
 * Keeps a price tag on each claimed shelf level in step with the product's name and price. Every
 * update builds the text for each level and compares it with the text last shown, so tags and
 * materials are touched only on a change. A tag is created when first needed, then hidden and
 * reused.
 */
#include "store/ShelfPriceTags.h"

#include <map>

#include "core/Money.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ui/TextImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "store/Product.h"
#include "store/ShelvingSystem.h"

namespace
{
/// One material per distinct tag text, shared by every tag that shows it.
MaterialRef TagMaterial(const std::string& text)
{
    // The cache holds weak pointers, so a material lives only as long as something uses it; a
    // later request for the same text builds a new one.
    static std::map<std::string, std::weak_ptr<Material>> cache;
    if (auto live = cache[text].lock()) return live;
    // The first line break parts name from price; without one the whole text is the name and the
    // price stays empty.
    size_t cut = text.find('\n');
    std::string name = text.substr(0, cut), price = cut == std::string::npos ? "" : text.substr(cut + 1);
    auto m = std::make_shared<Material>("PriceTag: " + name + " " + price, glm::vec4(1.0f));
    m->imageSource = [name, price] {
        return TextImage::Draw(192, 68, glm::vec4(0.98f, 0.97f, 0.9f, 1.0f),
                               {{name, 0.3f, glm::vec4(0.16f, 0.2f, 0.24f, 1.0f), FontFace::Bold},
                                {price, 0.42f, glm::vec4(0.75f, 0.12f, 0.1f, 1.0f), FontFace::Bold}});
    };
    cache[text] = m;
    return m;
}
}

std::string ShelfPriceTags::TagText(const std::string& productName, float price)
{
    return productName + "\n" + Money::Label(price);
}

SceneObject* ShelfPriceTags::TagOf(int index) const
{
    if (index < 0 || index >= static_cast<int>(tags.size())) return nullptr;
    SceneObject* t = tags[static_cast<size_t>(index)].Get();
    // A hidden tag counts as no tag.
    return t && t->activeSelf() ? t : nullptr;
}

void ShelfPriceTags::OnUpdate()
{
    ShelvingSystem* unit = shelving.Get();
    if (!unit) return;
    const auto& levels = unit->itemShelves;
    // The lists only grow, and new entries start with an empty text, which already matches an
    // unclaimed level.
    if (shown.size() < levels.size())
    {
        shown.resize(levels.size());
        tags.resize(levels.size());
    }
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const ProductRef& p = levels[i].productObj;
        std::string text = p ? TagText(p->productName, p->currentPrice) : std::string();
        if (text != shown[i]) Show(static_cast<int>(i), text);
    }
}

void ShelfPriceTags::Show(int index, const std::string& text)
{
    size_t i = static_cast<size_t>(index);
    shown[i] = text;
    SceneObject* tag = tags[i].Get();
    if (text.empty())
    {
        if (tag) tag->SetActive(false);
        return;
    }
    if (!tag)
    {
        SceneObject* holder = shelving->itemShelves[i].itemParent.Get();
        // The tag hangs from the holder's parent, because the holder's own children are the
        // products.
        Transform* level = holder ? holder->transform.parent() : nullptr;
        if (!level) return;
        tag = &scene().CreateObject("PriceTag", &level->gameObject());
        tag->transform.SetLocalPosition({0.0f, -kBelowSurface, frontOffset});
        tag->transform.SetLocalScale({kWidth, kHeight, 0.006f});
        tag->AddComponent<MeshRenderer>(Mesh::Box(glm::vec3(1.0f)), TagMaterial(text)).castShadows = false;
        tags[i] = Ref<SceneObject>(tag);
    }
    // A reused tag needs the new text's material; a fresh one gets the same material again from
    // the cache.
    tag->GetComponent<MeshRenderer>()->SetMaterial(TagMaterial(text));
    tag->SetActive(true);
}
